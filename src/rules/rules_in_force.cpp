/*
 * Prepares the rule list once on construction and again whenever the observed list reports a
 * change.
 */
#include "rules/rules_in_force.h"

namespace pomvane {

RulesInForce::RulesInForce(RuleList& rules)
    : rules_(rules), prepared_(std::make_shared<const PreparedRules>(rules.All())) {
    rules_.AddObserver(*this);
}

// Unregisters so the list never notifies a destroyed object.
RulesInForce::~RulesInForce() { rules_.RemoveObserver(*this); }

void RulesInForce::RulesChanged(int) {
    prepared_ = std::make_shared<const PreparedRules>(rules_.All(), prepared_.get());
}

}  // namespace pomvane
