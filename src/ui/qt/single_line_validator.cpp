#include "ui/qt/single_line_validator.h"

#include <QStringView>
#include <algorithm>

namespace pomvane {

namespace {

qsizetype FirstLineBreak(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') return i;
    }
    return -1;
}

}  // namespace

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    if (FirstLineBreak(input) >= 0) {
        // The edit puts an inserted text before the cursor, so what follows the cursor stood at
        // the end before; what both texts begin with stood before the insertion. The line breaks
        // lie in between, since the text before had none.
        qsizetype after = input.size() - pos;
        if (pos < 0 || after < 0 || after > kept_.size() ||
            QStringView(kept_).right(after) != QStringView(input).right(after)) {
            after = 0;
        }
        const qsizetype limit = std::min(kept_.size(), input.size()) - after;
        qsizetype before = 0;
        while (before < limit && kept_[before] == input[before]) ++before;
        const QStringView inserted = QStringView(input).mid(before, input.size() - after - before);
        const qsizetype keptLength = FirstLineBreak(inserted);
        input = input.left(before) + inserted.left(keptLength).toString() + input.right(after);
        pos = static_cast<int>(before + keptLength);
    }
    kept_ = input;
    return Acceptable;
}

}  // namespace pomvane
