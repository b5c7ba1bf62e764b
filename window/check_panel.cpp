/*
 * A window that runs the form's seal through one built-in rule set and lists the findings. Both
 * the button and a change of rules lead to runChecks(), which replaces the findings, the list and
 * the summary, and keeps a copy of the canvas it checked. followSeal() compares that copy with the
 * present canvas, so an unchanged seal costs no new check. List rows and findings_ share one
 * order, which lets a chosen row be turned into a canvas place.
 */
#include "window/check_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/seal_check.h"
#include "render/seal_settings.h"

namespace velmo::qt {

namespace {

struct RuleChoice {
  const char* name;
  const char* caption;
};

constexpr RuleChoice ruleChoices[] = {
    {"gost", "ГОСТ Р 51511-2001 (печати с гербом)"},
    {"polymer", "Фотополимер и флэш"},
    {"rubber", "Резина (лазерная гравировка)"},
};

}  // namespace

CheckPanel::CheckPanel(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      rules_(new QComboBox(this)),
      list_(new QListWidget(this)),
      summary_(new QLabel(this)) {
  setObjectName(QStringLiteral("checkPanel"));
  setWindowTitle(QStringLiteral("Проверка"));
  rules_->setObjectName(QStringLiteral("checkRules"));
  rules_->setToolTip(QStringLiteral("По каким правилам проверять печать"));
  // Filled before the combo box is connected below: adding the first entry moves the current index
  // from -1 to 0, which would otherwise start a check from inside the constructor.
  for (const RuleChoice& choice : ruleChoices) {
    rules_->addItem(QString::fromUtf8(choice.caption), QString::fromLatin1(choice.name));
  }
  auto* run = new QPushButton(QStringLiteral("Проверить"), this);
  run->setObjectName(QStringLiteral("runChecks"));
  run->setToolTip(QStringLiteral("Проверить печать, какой её нарисовало «Создать!»"));
  connect(run, &QPushButton::clicked, this, &CheckPanel::runChecks);
  connect(rules_, &QComboBox::currentIndexChanged, this, &CheckPanel::runChecks);
  list_->setObjectName(QStringLiteral("checkFindings"));
  list_->setToolTip(QStringLiteral("Выберите замечание: его место отмечается на печати"));
  // The row is -1 when nothing is current, as after the list is cleared; the views then get an
  // empty place and drop their mark.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(findings_.size())) {
      emit placeChosen(canvasPoint(findings_[static_cast<std::size_t>(row)]));
    } else {
      emit placeChosen(std::nullopt);
    }
  });
  summary_->setObjectName(QStringLiteral("checkSummary"));
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Правила:"), this));
  top->addWidget(rules_, 1);
  top->addWidget(run);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addWidget(summary_);
  resize(560, 360);
}

void CheckPanel::runChecks() {
  const std::optional<RuleSet> rules = builtInRules(rules_->currentData().toString().toStdString());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Taken together with the findings, so that followSeal() measures later changes against exactly
  // this state.
  checkedSeal_ = std::as_const(form_.Image5.canvas).bitmap();
  findings_ = rules ? checkFormSeal(form_, *rules) : std::vector<Finding>{};
  QApplication::restoreOverrideCursor();
  list_->clear();
  for (const Finding& finding : findings_) {
    list_->addItem(QString::fromStdString(findingLine(finding)));
  }
  if (!form_.sealRecord.drawn) {
    summary_->setText(QStringLiteral("Печать ещё не создана: нажмите «Создать!» (F5)."));
  } else if (findings_.empty()) {
    summary_->setText(QStringLiteral("Замечаний нет."));
  } else {
    summary_->setText(QStringLiteral("Замечаний: %1").arg(findings_.size()));
  }
  // Sent even if no row was current before, so a mark from the previous findings cannot outlive
  // them.
  emit placeChosen(std::nullopt);
}

void CheckPanel::followSeal() {
  if (std::as_const(form_.Image5.canvas).bitmap() != checkedSeal_) {
    runChecks();
  }
}

// Findings are in millimetres from the seal's centre with y upward, hence the minus for y. If a
// millimetre took 10 pixels, a finding at (2, 3) would lie 20 pixels right of the centre and 30
// above it.
QPointF CheckPanel::canvasPoint(const Finding& finding) {
  const double pixels = 1.0 / millimetresPerPixel(1);
  return {kCanvasCentre + finding.x * pixels, kCanvasCentre - finding.y * pixels};
}

}  // namespace velmo::qt
