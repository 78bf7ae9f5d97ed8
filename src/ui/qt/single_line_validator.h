#pragma once

#include <QString>
#include <QValidator>

namespace pomvane {

// Keeps a line edit to one line as a Windows single-line edit does: of a text pasted, dropped or
// committed into it, only what comes before the text's first line break (CR or LF) goes in, at
// the cursor, and the rest of the edit's text stays. Qt's own line edits take line breaks, and a
// break in a rule's text would split its row in the rule file.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

private:
    // The edit's text as last accepted, which holds no line break.
    mutable QString kept_;
};

}  // namespace pomvane
