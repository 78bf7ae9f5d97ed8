#pragma once

#include <span>
#include <string>

#include "rules/rule.h"
#include "rules/rule_trial.h"

namespace pomvane {

// What the trial box says of the rules a trial ran, by their row numbers: the rules that fired in
// order, each pattern rule with how many matches it replaced, then those that gave up:
// "適用: 1 → 3（2件）／打ち切り: 4".
std::u16string TrialReport(const Trial& trial, std::span<const Rule> rules);

}  // namespace pomvane
