#pragma once

#include <string>
#include <vector>

namespace engine {

/// What the game needs of the device besides drawing and input: the data folder, the preferred
/// languages, opening a link, vibration and quitting. The SDL backend talks to the device; the
/// headless backend records the requests so that scripts and tests can see them.
class Platform {
public:
    virtual ~Platform() = default;

    /// The private data folder, with a trailing separator.
    virtual std::string DataFolder() const = 0;
    /// Language codes in order of preference, such as "ru" or "en-GB"; may be empty.
    virtual std::vector<std::string> PreferredLanguages() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    /// Vibrates for `milliseconds` at `strength` (0..1); does nothing where the device has no motor.
    virtual void Rumble(float strength, int milliseconds) = 0;
    /// Ends the application after the current frame.
    virtual void RequestQuit() = 0;
    virtual bool QuitRequested() const = 0;
    /// Brings the game's window back in front of the player (restored, raised), after the frame.
    virtual void RequestWindowToFront() = 0;
    /// Whether that was asked since the last call; the backend calls it once a frame.
    virtual bool TakeWindowToFrontRequest() = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetVSync(int count) = 0;
};

}  // namespace engine
