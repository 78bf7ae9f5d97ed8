#pragma once

#include <memory>

#include "rules/prepared_rules.h"
#include "rules/rule_list.h"

namespace pomvane {

// The rule list prepared for the passes, prepared again after each change of the list: patterns
// compile when the user changes the rules, not when a clip arrives. A pass holds on to the rules
// it began with, so a change during it cannot pull them from under it.
class RulesInForce : private RuleListObserver {
public:
    explicit RulesInForce(RuleList& rules);
    ~RulesInForce();
    RulesInForce(const RulesInForce&) = delete;
    RulesInForce& operator=(const RulesInForce&) = delete;

    std::shared_ptr<const PreparedRules> Prepared() const { return prepared_; }

private:
    void RulesChanged(int oldCount) override;

    RuleList& rules_;
    std::shared_ptr<const PreparedRules> prepared_;
};

}  // namespace pomvane
