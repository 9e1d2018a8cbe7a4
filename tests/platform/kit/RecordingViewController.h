/*
 * Gives tests a screen that can be watched: the load and appearance hooks each add one line to a
 * string list held by shared pointer, so several screens given the same list leave one sequence in
 * call order. Layout and trait changes stay out of that list and are kept per screen, as the last
 * size, the last previous traits and a count.
 */
#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <QStringList>

#include <memory>

namespace ornivel::test {

// A screen that writes its life-cycle calls into a shared log as "<name>.<call>".
class RecordingViewController : public ViewController {
    Q_OBJECT
public:
    RecordingViewController(QString name, std::shared_ptr<QStringList> log) : m_name(std::move(name)), m_log(std::move(log))
    {
        // Reads the member, because the parameter has already been moved from.
        setTitle(m_name);
    }

    static std::shared_ptr<RecordingViewController> make(const QString& name, const std::shared_ptr<QStringList>& log)
    {
        return std::make_shared<RecordingViewController>(name, log);
    }

    std::optional<TraitCollection> lastPreviousTraits;
    int traitChanges = 0;
    QSize lastLaidOutSize;

protected:
    void viewDidLoad() override { record("viewDidLoad"); }
    void viewWillAppear(bool) override { record("viewWillAppear"); }
    void viewDidAppear(bool) override { record("viewDidAppear"); }
    void viewWillDisappear(bool) override { record("viewWillDisappear"); }
    void viewDidDisappear(bool) override { record("viewDidDisappear"); }
    void viewDidLayoutSubviews() override { lastLaidOutSize = view()->size(); }
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override
    {
        ++traitChanges;
        lastPreviousTraits = previous;
    }

private:
    void record(const char* call) { m_log->append(m_name + QLatin1Char('.') + QLatin1String(call)); }

    QString m_name;
    std::shared_ptr<QStringList> m_log;
};

} // namespace ornivel::test
