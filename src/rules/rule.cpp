#include "rules/rule.h"

namespace pomvane {

std::optional<MatchKind> MatchKindOf(std::u16string_view label) {
    for (std::size_t i = 0; i < kConditionLabels.size(); ++i) {
        if (label == kConditionLabels[i]) return static_cast<MatchKind>(i);
    }
    return std::nullopt;
}

}  // namespace pomvane
