#pragma once

#include <functional>
#include <string>

namespace engine {

// A blocking notice with a title and a text. The window plugs in its own presenter (an SDL
// message box); without one, as in headless runs and tests, the message is logged.
class MessageBox {
public:
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    static void show(const std::string& text, const std::string& title);
    // Null restores the logging presenter.
    static void setPresenter(Presenter presenter);
};

} // namespace engine
