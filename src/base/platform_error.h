#pragma once

#include <stdexcept>
#include <string>

namespace pomvane {

// An error the platform raises (a file that cannot be opened or created, text that cannot be
// decoded, a system object that cannot be made). It carries the exact text the user sees; the
// window's event dispatch catches it once and shows it in the error box.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(std::u16string message);
    const std::u16string& Message() const { return message_; }

private:
    std::u16string message_;
};

}  // namespace pomvane
