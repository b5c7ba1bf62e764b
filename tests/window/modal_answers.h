#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace velmo::qt::test {

// Answers the modal windows that come up next, one answer each, in order: whenever another
// modal window becomes the active one, the next answer gets it. An answer sets the window up
// and queues its button press, so that a window opening from that press is answered too.
class ModalAnswers : public QObject {
 public:
  ModalAnswers() {
    poll_.setInterval(20);
    connect(&poll_, &QTimer::timeout, this, [this] { answerShown(); });
    poll_.start();
  }

  void add(std::function<void(QWidget&)> answer) { answers_.push_back(std::move(answer)); }
  bool allUsed() const { return answers_.empty(); }
  // The titles of the windows answered, in order.
  const QStringList& titles() const { return titles_; }

 private:
  void answerShown() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_ || answers_.empty() || !modal->isVisible()) {
      if (modal == nullptr) {
        last_ = nullptr;
      }
      return;
    }
    last_ = modal;
    titles_.append(modal->windowTitle());
    const std::function<void(QWidget&)> answer = std::move(answers_.front());
    answers_.pop_front();
    answer(*modal);
  }

  QTimer poll_;
  std::deque<std::function<void(QWidget&)>> answers_;
  QPointer<QWidget> last_;
  QStringList titles_;
};

// Presses a dialog's button later, from the event loop.
inline void pressLater(QWidget& dialog, const std::function<void()>& press) {
  QTimer::singleShot(0, &dialog, press);
}

}  // namespace velmo::qt::test
