/*
 * Builds the dialog that asks how a picture of the seal is saved. The constructor fills the
 * widgets from the proposed options, and options() reads them back as they stand. Nothing is
 * written to the proposal itself, so the caller decides from the dialog's result whether the
 * answer counts: both buttons merely close the dialog, as accepted or rejected.
 */
#include "window/picture_options_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmo::qt {

namespace {

constexpr int kScales[] = {1, 2, 4, 8};
constexpr int kSealPixelsPerInch = 466;
constexpr int kSealPixels = 768;

}  // namespace

PictureOptionsDialog::PictureOptionsDialog(std::string_view formatName,
                                           const UserDialogs::PictureOptions& proposed,
                                           QWidget* parent)
    : QDialog(parent),
      resolution_(new QComboBox(this)),
      mirrored_(new QCheckBox(QStringLiteral("Зеркально (слева направо)"), this)),
      negative_(new QCheckBox(QStringLiteral("Негатив (краска и бумага меняются местами)"), this)),
      blackInk_(
          new QCheckBox(QStringLiteral("Чёрный (краска чёрная, как для плёнки и лазера)"), this)) {
  setWindowTitle(QStringLiteral("Параметры рисунка печати: ") +
                 QString::fromUtf8(formatName.data(), static_cast<qsizetype>(formatName.size())));
  setObjectName(QStringLiteral("PictureOptionsDialog"));
  // Each entry carries its scale as item data, so options() never parses the caption. Scale 2, for
  // example, reads 932 dots to the inch and 1536 x 1536; both %2 places take the same number.
  for (int scale : kScales) {
    resolution_->addItem(QStringLiteral("%1 точек на дюйм (%2 x %2)")
                             .arg(kSealPixelsPerInch * scale)
                             .arg(kSealPixels * scale),
                         scale);
  }
  // findData gives -1 for a scale that is not in the list; the first entry, scale 1, is then
  // selected instead of leaving the box empty.
  const int proposedAt = resolution_->findData(proposed.scale);
  resolution_->setCurrentIndex(proposedAt >= 0 ? proposedAt : 0);
  mirrored_->setChecked(proposed.mirrored);
  negative_->setChecked(proposed.negative);
  blackInk_->setChecked(proposed.blackInk);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Разрешение:"), resolution_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Сохранить"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(mirrored_);
  layout->addWidget(negative_);
  layout->addWidget(blackInk_);
  layout->addWidget(buttons);
}

// The values follow the order of the fields in PictureOptions: scale, mirrored, negative, black
// ink.
UserDialogs::PictureOptions PictureOptionsDialog::options() const {
  return {resolution_->currentData().toInt(), mirrored_->isChecked(), negative_->isChecked(),
          blackInk_->isChecked()};
}

}  // namespace velmo::qt
