#pragma once

namespace pomvane {

// Where the program shows, without a menu being opened, that rewriting is paused: people pause
// it, forget, and wonder why nothing is rewritten.
class PausedSignPort {
public:
    virtual ~PausedSignPort() = default;
    virtual void ShowPaused(bool paused) = 0;
};

}  // namespace pomvane
