"""One module a mini-game (or shared service); each has build(), writing under Resources/."""
