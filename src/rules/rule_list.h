#pragma once

#include <span>
#include <vector>

#include "rules/rule.h"

namespace pomvane {

// Told after every change of a rule list it watches.
class RuleListObserver {
public:
    // `oldCount`: how many rules the list held before the change.
    virtual void RulesChanged(int oldCount) = 0;

protected:
    ~RuleListObserver() = default;
};

// The user's rules in order: the model the editor changes, the grid shows, the watcher applies
// and the rule file stores. It always holds at least one rule; the last is the row new rules are
// added at, which an empty list shows as an empty rule. Each change tells every observer once.
class RuleList {
public:
    RuleList() : rules_(1) {}
    RuleList(const RuleList&) = delete;
    RuleList& operator=(const RuleList&) = delete;

    int Count() const { return static_cast<int>(rules_.size()); }
    const Rule& operator[](int index) const { return rules_[index]; }
    std::span<const Rule> All() const { return rules_; }

    // In place of the rules there are; none leaves one empty rule.
    void Assign(std::vector<Rule> rules);
    void Set(int index, Rule rule);
    // Before the rule at `index` (Count(): at the end).
    void Insert(int index, std::vector<Rule> rules);
    // Removes `count` rules from `index` on; removing every rule leaves one empty rule.
    void Erase(int index, int count);
    // Moves rules first to last so that they stand before rule `before`, which lies outside them;
    // the rules between close up.
    void Move(int first, int last, int before);

    // The observer is told of every change until it is removed; it must be removed before it
    // goes.
    void AddObserver(RuleListObserver& observer);
    void RemoveObserver(RuleListObserver& observer);

private:
    void Changed(int oldCount);

    std::vector<Rule> rules_;
    std::vector<RuleListObserver*> observers_;
};

// Takes rules read with a condition but no status that means anything as enabled (IsUnmarkedRule).
void EnableUnmarkedRules(RuleList& rules);

}  // namespace pomvane
