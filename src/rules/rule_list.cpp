#include "rules/rule_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "rules/rule_texts.h"

namespace pomvane {

void RuleList::Assign(std::vector<Rule> rules) {
    const int oldCount = Count();
    rules_ = std::move(rules);
    if (rules_.empty()) rules_.emplace_back();
    Changed(oldCount);
}

void RuleList::Set(int index, Rule rule) {
    if (index < 0 || index >= Count()) return;
    rules_[index] = std::move(rule);
    Changed(Count());
}

void RuleList::Insert(int index, std::vector<Rule> rules) {
    if (index < 0 || index > Count() || rules.empty()) return;
    const int oldCount = Count();
    rules_.insert(rules_.begin() + index, std::make_move_iterator(rules.begin()),
                  std::make_move_iterator(rules.end()));
    Changed(oldCount);
}

void RuleList::Erase(int index, int count) {
    if (index < 0 || index >= Count() || count <= 0) return;
    const int oldCount = Count();
    rules_.erase(rules_.begin() + index, rules_.begin() + std::min(index + count, oldCount));
    if (rules_.empty()) rules_.emplace_back();
    Changed(oldCount);
}

void RuleList::Move(int first, int last, int before) {
    if (first < 0 || last < first || last >= Count() || before < 0 || before > Count() ||
        (before >= first && before <= last + 1)) {
        return;
    }
    const auto begin = rules_.begin();
    if (before < first) {
        std::rotate(begin + before, begin + first, begin + last + 1);
    } else {
        std::rotate(begin + first, begin + last + 1, begin + before);
    }
    Changed(Count());
}

void RuleList::AddObserver(RuleListObserver& observer) { observers_.push_back(&observer); }

void RuleList::RemoveObserver(RuleListObserver& observer) { std::erase(observers_, &observer); }

void RuleList::Changed(int oldCount) {
    for (RuleListObserver* observer : observers_) observer->RulesChanged(oldCount);
}

void EnableUnmarkedRules(RuleList& rules) {
    std::vector<Rule> all(rules.All().begin(), rules.All().end());
    bool changed = false;
    for (Rule& rule : all) {
        if (!IsUnmarkedRule(rule)) continue;
        rule = Toggled(std::move(rule));
        changed = true;
    }
    if (changed) rules.Assign(std::move(all));
}

}  // namespace pomvane
