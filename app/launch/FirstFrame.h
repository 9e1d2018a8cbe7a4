#pragma once

#include <QObject>

#include <functional>

namespace ornivel {

// Work that waits until the first window has painted, so that start-up shows its first frame
// without it (the network monitor's back ends, the image-format plugins). It runs on the main
// thread once a top-level widget has painted, or after a fallback time on the app's clock when
// none paints (a start without a shown window); dropped when its context is gone by then. The context is a main-thread
// object that outlives the event loop's last turn (the application, the app's delegate).
class FirstFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int kFallbackMs = 1000;

    static void whenPainted(QObject* context, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrame(QObject* context, std::function<void()> work);
    void run();

    std::function<void()> m_work;
};

} // namespace ornivel
