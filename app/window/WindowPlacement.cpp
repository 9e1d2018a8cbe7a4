/*
 * Carries a window's size from one run to the next as two integers in a defaults store. restore()
 * reads them and sizeFor() fits them to the screen; later resizes reach the event filter, where
 * each restarts a one-shot timer that ends in save(). Without a store the window still gets a
 * fitted default size, but nothing is written.
 */
#include "app/window/WindowPlacement.h"

#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/controllers/Window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ornivel {

namespace {
const QString kWidth = QStringLiteral("windowWidth");
const QString kHeight = QStringLiteral("windowHeight");
// Resizes come in a stream while the user drags the frame; the last one is written.
constexpr int kSaveDelayMs = 400;
} // namespace

WindowPlacement::WindowPlacement(Window& window, std::shared_ptr<DefaultsStore> store)
    : m_window(&window), m_store(std::move(store))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowPlacement::save);
    window.installEventFilter(this);
}

WindowPlacement::~WindowPlacement()
{
    // A resize from the last 400 ms is still waiting on the timer and would be lost with it, so it
    // is written now.
    if (m_saveTimer.isActive()) save();
}

QString WindowPlacement::defaultPath()
{
    return QFileInfo(DefaultsStore::defaultPath()).dir().filePath(QStringLiteral("window.json"));
}

QSize WindowPlacement::sizeFor(const QSize& remembered, const QSize& available, const QSize& minimum)
{
    const QSize wanted = remembered.isEmpty() ? Window::kDefaultSize : remembered;
    // A screen 768 high leaves 728 for the window; on one 60 high, half the height (30) wins over
    // the 20 left after the allowance.
    const QSize room(available.width(), std::max(available.height() - kFrameAllowance, available.height() / 2));
    const QSize narrowest = minimum.expandedTo(QSize(std::min(kNarrowestWidth, wanted.width()), 0));
    return Window::sizeFitting(wanted, room, narrowest.boundedTo(room));
}

void WindowPlacement::restore()
{
    if (!m_window) return;
    QSize remembered;
    if (m_store) {
        const auto width = m_store->integerValue(kWidth);
        const auto height = m_store->integerValue(kHeight);
        // Both values must be present and in range, or the default size is used; the upper bound
        // also keeps the casts to int from overflowing.
        if (width && height && *width > 0 && *height > 0 && *width < 100000 && *height < 100000)
            remembered = QSize(int(*width), int(*height));
    }
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    m_restoring = true;
    m_window->resize(sizeFor(remembered, available, m_window->minimumSize()));
    m_restoring = false;
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes made by restore() or while the window is hidden are not the user's, so they do not
    // start the timer.
    if (watched == m_window && event->type() == QEvent::Resize && !m_restoring && m_window->isVisible())
        m_saveTimer.start();
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::save()
{
    m_saveTimer.stop();
    if (!m_window || !m_store) return;
    const QSize size = m_window->size();
    if (m_store->integerValue(kWidth) == size.width() && m_store->integerValue(kHeight) == size.height()) return;
    m_store->setInteger(kWidth, size.width());
    m_store->setInteger(kHeight, size.height());
}

} // namespace ornivel
