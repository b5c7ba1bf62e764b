#pragma once

namespace velmo {

// Where long work reports how far it has come: the window shows it on a gauge, the command
// line shows nothing. The work sets the end it runs to, then its position, and shows or
// hides the report as the window's gauges are shown and hidden.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void show(bool visible) = 0;
  virtual void setMaxValue(int value) = 0;
  virtual void setProgress(int value) = 0;
};

// Progress that nobody watches.
class NoProgress final : public ProgressSink {
 public:
  void show(bool) override {}
  void setMaxValue(int) override {}
  void setProgress(int) override {}
};

}  // namespace velmo
