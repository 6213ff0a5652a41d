#pragma once

#include <string>

// The ring game's own music and sound switches, stored under "music" and "sound".
class Audio {
public:
    static constexpr const char* KEY_MUSIC = "music";
    static constexpr const char* KEY_SOUND = "sound";

    static Audio* getInstance();
    // The next getInstance reads the stored switches again.
    static void purgeInstance();

    bool getMusicCanPlay() const { return musicCanPlay; }
    bool getSoundCanPlay() const { return soundCanPlay; }
    void setMusicCanPlay(bool on);
    void setSoundCanPlay(bool on);

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void playMusic(const std::string& path, bool loop);
    void playEffect(const std::string& path, bool loop);
    void stopAllEffects();

private:
    Audio();

    bool musicCanPlay = true;   // stored under KEY_MUSIC
    bool soundCanPlay = true;   // stored under KEY_SOUND
    bool musicStarted = false;  // some music has been asked for since the switch was on
};
