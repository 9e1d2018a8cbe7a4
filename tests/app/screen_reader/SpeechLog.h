#pragma once

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QObject;

namespace ornivel::test {

// One thing a screen reader says, from what the app tells assistive technology.
struct Utterance {
    enum class Kind { Focus, Notice, Changed };
    Kind kind = Kind::Focus;
    QString text;
    QString source; // the objects from the window down to what said it, as "Class:name/Class:name"
    QString onTop;  // what the log's caller says is on top then
};

// What a screen reader says, as a reader takes the app's events on their way to the bridge
// (which still gets them): the control that takes the focus, with its description; a notice
// (notification or alert) that shows; a new name or description of the control with the focus.
// Other events it does not speak. Like the reader's own library, it keeps an object's name and
// description from the first time it reads them until the app says they changed: a notice shown
// again with new text it was not told of is read with the old one.
class SpeechLog {
public:
    explicit SpeechLog(std::function<QString()> onTop = {});
    ~SpeechLog();
    SpeechLog(const SpeechLog&) = delete;
    SpeechLog& operator=(const SpeechLog&) = delete;

    QList<Utterance> said;

    // What was said from this point on by an object named so inside one of this class
    // ("Class/name").
    QList<Utterance> by(const QString& classAndName, qsizetype from = 0) const;
    // The texts said from this point on, all of them or those of one kind.
    QStringList texts(qsizetype from = 0) const;
    QStringList notices(qsizetype from = 0) const;
    // How often a text was said, whole or inside a longer one, from this point on.
    int countOf(const QString& text, qsizetype from = 0) const;
    QString transcript(qsizetype from = 0) const;

private:
    static void handle(QAccessibleEvent* event);
    void take(QAccessibleEvent* event);

    static inline SpeechLog* s_current = nullptr;
    std::function<QString()> m_onTop;
    QAccessible::UpdateHandler m_previous = nullptr;
    QHash<QObject*, std::pair<QString, QString>> m_known; // name and description as last read
};

} // namespace ornivel::test
