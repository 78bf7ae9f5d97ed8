#include "rules/pattern_matcher.h"

#include <algorithm>
#include <new>

#include "rules/pattern_handles.h"

namespace pomvane {

namespace {

// The result may grow with the template; past this it is no clip anyone wants.
constexpr std::size_t kMaxResultLength = 16 * kPatternTextLimit;

using Clock = std::chrono::steady_clock;

}  // namespace

struct PatternMatcherState {
    PatternLimits limits;
    Pcre2MatchContext context;
    Pcre2JitStack jitStack;
    Clock::time_point deadline;
    bool outOfTime = false;
};

namespace {

// Called by pcre2_substitute after each replacement. A negative answer makes it stop, copy the
// rest of the text as it is and report success, so the give-up is noted here.
int CheckDeadline(pcre2_substitute_callout_block*, void* data) {
    auto& state = *static_cast<PatternMatcherState*>(data);
    state.outOfTime = Clock::now() >= state.deadline;
    return state.outOfTime ? -1 : 0;
}

}  // namespace

PatternMatcher::PatternMatcher(const PatternLimits& limits)
    : state_(std::make_unique<PatternMatcherState>()) {
    state_->limits = limits;
    state_->context.reset(pcre2_match_context_create(nullptr));
    if (!state_->context) throw std::bad_alloc();
    pcre2_match_context* context = state_->context.get();
    pcre2_set_match_limit(context, limits.matchLimit);
    pcre2_set_depth_limit(context, limits.depthLimit);
    pcre2_set_heap_limit(context, limits.heapLimitKib);
    pcre2_set_substitute_callout(context, CheckDeadline, state_.get());
    // Without a stack of its own the JIT has 32 KiB on the machine stack, too little for a
    // long clip; without JIT there is nothing to assign it to.
    state_->jitStack.reset(pcre2_jit_stack_create(32 * 1024, limits.jitStackBytes, nullptr));
    if (state_->jitStack) pcre2_jit_stack_assign(context, nullptr, state_->jitStack.get());
}

PatternMatcher::~PatternMatcher() = default;

PatternReplacement PatternMatcher::ReplaceAll(const Pattern& pattern,
                                              const ReplacementTemplate& replacement,
                                              std::u16string_view text) {
    PatternReplacement result;
    if (text.size() > kPatternTextLimit) {
        result.outcome = PatternOutcome::kTooLarge;
        return result;
    }
    const Pcre2MatchData matchData(
        pcre2_match_data_create_from_pattern(pattern.Compiled().code.get(), nullptr));
    if (!matchData) throw std::bad_alloc();
    state_->deadline = Clock::now() + state_->limits.timeBudget;
    state_->outOfTime = false;
    const std::u16string& form = replacement.Pcre2Form();

    // Most rules delete or change a little: room for a quarter more is seldom too small. When it
    // is, the rule runs again with twice the room, within the same time budget.
    std::size_t room = text.size() + text.size() / 4 + 256;
    for (;;) {
        result.text.resize(room);
        PCRE2_SIZE length = room;
        const int rc = pcre2_substitute(
            pattern.Compiled().code.get(), Pcre2Text(text), text.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_EXTENDED | PCRE2_SUBSTITUTE_UNSET_EMPTY,
            matchData.get(), state_->context.get(), Pcre2Text(form), form.size(),
            reinterpret_cast<PCRE2_UCHAR*>(result.text.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY && room < kMaxResultLength &&
            Clock::now() < state_->deadline) {
            room = std::min(room * 2, kMaxResultLength);
            continue;
        }
        if (rc > 0 && !state_->outOfTime) {
            result.outcome = PatternOutcome::kReplaced;
            result.replaced = static_cast<std::size_t>(rc);
            result.text.resize(length);
            return result;
        }
        result.text.clear();
        // A limit reached, the time budget spent, or the result grown past all reason: the rule
        // could not finish and leaves the text alone.
        result.outcome =
            rc == 0 && !state_->outOfTime ? PatternOutcome::kNoMatch : PatternOutcome::kGaveUp;
        return result;
    }
}

}  // namespace pomvane
