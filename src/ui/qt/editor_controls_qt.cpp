#include "ui/qt/editor_controls_qt.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "base/qt/qt_text.h"
#include "rules/match_kind.h"
#include "ui/command_table.h"
#include "ui/qt/single_line_validator.h"
#include "ui/window_metrics.h"

namespace pomvane {

namespace {

using M = WindowMetrics;

// The toolbar takes the focus as one control (its buttons never do, so a click leaves the focus
// where it was) and tells the editor when the focus comes, goes or the buttons move.
class FocusToolBar : public QToolBar {
public:
    FocusToolBar(QWidget* parent, std::function<void(bool)> changed)
        : QToolBar(parent), changed_(std::move(changed)) {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QToolBar::focusInEvent(event);
        changed_(true);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QToolBar::focusOutEvent(event);
        changed_(false);
    }
    void resizeEvent(QResizeEvent* event) override {
        QToolBar::resizeEvent(event);
        changed_(hasFocus());
    }

private:
    std::function<void(bool)> changed_;
};

// The dotted rectangle of a focused push button, just inside the button's edge, drawn over the
// button so that every style shows it alike. Clicks go through it to the button.
class FocusMarkQt : public QWidget {
public:
    explicit FocusMarkQt(QWidget* parent) : QWidget(parent) {
        setObjectName("FocusMark");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
};

}  // namespace

EditorControlsQt::EditorControlsQt(QWidget* parent, Handlers handlers)
    : toolBar_(new FocusToolBar(parent, [this](bool focused) { ToolBarFocusChanged(focused); })),
      groupBox_(new QFrame(parent)),
      findEdit_(new QLineEdit(groupBox_)),
      replacementEdit_(new QLineEdit(groupBox_)),
      radioGroup_(new QFrame(groupBox_)),
      patternCheck_(new QLabel(groupBox_)),
      radios_(new QButtonGroup(radioGroup_)) {
    toolBar_->setObjectName("ToolBar");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setFixedHeight(M::kToolBarHeight);
    for (const std::optional<Command>& item : kToolBarLayout) {
        if (!item) {
            toolBar_->addSeparator();
            continue;
        }
        const CommandRow& row = RowOf(*item);
        QAction* action = toolBar_->addAction(ToQString(row.caption));
        action->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()));
        action->setEnabled(false);
        if (auto* widget = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action))) {
            widget->setMinimumSize(M::kButtonWidth, M::kButtonHeight);
        }
        QObject::connect(action, &QAction::triggered,
                         [clicked = handlers.clicked, command = *item] { clicked(command); });
        buttons_.emplace_back(*item, action);
    }
    focusMark_ = new FocusMarkQt(toolBar_);

    groupBox_->setObjectName("GroupBox");
    groupBox_->setFixedHeight(M::kGroupHeight);
    // An etched frame without a caption; a QGroupBox would keep room for a title it has not got.
    groupBox_->setFrameShape(QFrame::Box);
    groupBox_->setFrameShadow(QFrame::Sunken);
    const int frame = groupBox_->frameWidth();
    auto* column = new QVBoxLayout(groupBox_);
    column->setContentsMargins(M::kInnerLeft - frame, 0, M::kInnerLeft - frame,
                               M::kInnerLeft - frame);
    column->setSpacing(0);

    // The pattern's check stands in the strip above the find edit, where a caption would be.
    patternCheck_->setObjectName("PatternCheck");
    patternCheck_->setFixedHeight(M::kFindEditTop - frame);
    patternCheck_->setContentsMargins(M::kRadioInset, 0, 0, 0);

    findEdit_->setObjectName("FindEdit");
    findEdit_->setFixedHeight(M::kEditHeight);
    replacementEdit_->setObjectName("ReplacementEdit");
    replacementEdit_->setFixedHeight(M::kEditHeight);
    for (QLineEdit* edit : {findEdit_, replacementEdit_}) {
        edit->setValidator(new SingleLineValidator(edit));
        // textChanged, not textEdited: a text set from code raises it too, as the editor expects.
        QObject::connect(edit, &QLineEdit::textChanged,
                         [changed = handlers.editChanged] { changed(); });
    }

    radioGroup_->setObjectName("MatchKindGroup");
    radioGroup_->setFixedHeight(M::kRadioHeight);
    // A plain frame: a nested group box would take room for a title the radio group lacks.
    radioGroup_->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(radioGroup_);
    row->setContentsMargins(M::kRadioInset, 0, M::kRadioInset, 0);
    for (int i = 0; i < static_cast<int>(kMatchKinds.size()); ++i) {
        auto* radio = new QRadioButton(ToQString(LabelOf(kMatchKinds[i].kind)), radioGroup_);
        radios_->addButton(radio, i);
        row->addWidget(radio, 1);  // equal columns, one per match kind
    }
    radios_->button(0)->setChecked(true);
    // The check and the buttons follow the kind as they follow the texts.
    QObject::connect(radios_, &QButtonGroup::idToggled,
                     [changed = handlers.editChanged](int, bool checked) {
                         if (checked) changed();
                     });

    column->addWidget(patternCheck_);
    column->addWidget(findEdit_);
    column->addWidget(radioGroup_);
    column->addWidget(replacementEdit_);
    QWidget::setTabOrder(findEdit_, replacementEdit_);
    QWidget::setTabOrder(replacementEdit_, radios_->button(0));
}

std::u16string EditorControlsQt::FindText() const { return FromQString(findEdit_->text()); }

std::u16string EditorControlsQt::ReplacementText() const {
    return FromQString(replacementEdit_->text());
}

void EditorControlsQt::SetFindText(const std::u16string& text) {
    findEdit_->setText(ToQString(text));
}

void EditorControlsQt::SetReplacementText(const std::u16string& text) {
    replacementEdit_->setText(ToQString(text));
}

// The radio buttons' ids are their places in kMatchKinds.
MatchKind EditorControlsQt::ChosenKind() const {
    const int id = radios_->checkedId();
    return id >= 0 ? kMatchKinds[static_cast<size_t>(id)].kind : kMatchKinds.front().kind;
}

void EditorControlsQt::ChooseKind(MatchKind kind) {
    for (size_t i = 0; i < kMatchKinds.size(); ++i) {
        if (kMatchKinds[i].kind == kind) radios_->button(static_cast<int>(i))->setChecked(true);
    }
}

void EditorControlsQt::ShowPatternCheck(const std::u16string& text) {
    patternCheck_->setText(ToQString(text));
}

QAction* EditorControlsQt::Button(Command button) const {
    for (const auto& [command, action] : buttons_) {
        if (command == button) return action;
    }
    return nullptr;
}

bool EditorControlsQt::ButtonEnabled(Command button) const {
    const QAction* action = Button(button);
    return action && action->isEnabled();
}

void EditorControlsQt::SetButtonEnabled(Command button, bool enabled) {
    Button(button)->setEnabled(enabled);
    if (!enabled) {
        mark_.Disabled(button, [this](Command b) { return ButtonEnabled(b); });
        PlaceFocusMark();
    }
}

KeyFocus EditorControlsQt::FocusOf(const QWidget* focus) const {
    if (!focus) return KeyFocus::kOther;
    if (focus == findEdit_) return KeyFocus::kFindEdit;
    if (focus == replacementEdit_) return KeyFocus::kReplacementEdit;
    if (focus == toolBar_) return KeyFocus::kToolBar;
    if (radioGroup_->isAncestorOf(focus)) return KeyFocus::kRadioGroup;
    return KeyFocus::kOther;
}

void EditorControlsQt::MoveButtonMark(int step) {
    mark_.Move(step, [this](Command b) { return ButtonEnabled(b); });
    PlaceFocusMark();
}

void EditorControlsQt::ToolBarFocusChanged(bool focused) {
    if (focused) mark_.FocusIn([this](Command b) { return ButtonEnabled(b); });
    PlaceFocusMark();
}

void EditorControlsQt::PlaceFocusMark() {
    if (!focusMark_) return;  // still being built
    QWidget* marked = mark_.Marked() ? toolBar_->widgetForAction(Button(*mark_.Marked())) : nullptr;
    if (!marked || !toolBar_->hasFocus()) {
        focusMark_->hide();
        return;
    }
    focusMark_->setGeometry(marked->geometry());
    focusMark_->raise();
    focusMark_->show();
    focusMark_->update();
}

}  // namespace pomvane
