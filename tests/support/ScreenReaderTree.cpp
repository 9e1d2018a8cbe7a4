/*
 * Runs a separate Python reader against a process id, turns the JSON it prints into a flat list of
 * objects and answers questions about that list. Both public reads end in the private one, which
 * fills the list, then the index by path, then, when a root is given, the widget pointers. A
 * lookup by widget goes through its object path, computed on Qt's side and matched with the path
 * the reader reported. Parent links are positions in the same list, so the objects must stay in
 * the order the reader printed them.
 */
#include "tests/support/ScreenReaderTree.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace ornivel::test {

namespace {

// Bounds a hang only: the reader asks the app for every object in turn, which on a loaded machine
// under the sanitizers takes minutes for a screen of many controls.
constexpr int kReadMs = 600'000;

// The desktop's own Python, which has the AT-SPI bindings (a Python of the user's may not).
const QString kPython = QStringLiteral("/usr/bin/python3");

// An absent key or a value that is not a string gives a null QString, so one missing field does
// not fail the whole read.
QString text(const nlohmann::json& value, const char* key)
{
    const auto found = value.find(key);
    return found != value.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// Items that are not strings are dropped, so the result can be shorter than the array.
QStringList texts(const nlohmann::json& value, const char* key)
{
    QStringList list;
    const auto found = value.find(key);
    if (found == value.end() || !found->is_array()) return list;
    for (const auto& item : *found)
        if (item.is_string()) list << QString::fromStdString(item.get<std::string>());
    return list;
}

} // namespace

// Qt's bridge names an object after the unique id of its interface.
QString ScreenReaderTree::pathOf(QWidget* widget)
{
    // A null widget, or one without an accessible interface, gives an empty path. An interface
    // with id 42 gives "/org/a11y/atspi/accessible/42".
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface)) : QString();
}

QString AccessibleObject::describe() const
{
    QStringList shown;
    for (const QString& state : states)
        if (state != QLatin1String("visible") && state != QLatin1String("showing")) shown << state;
    // The three values go in by one arg() call, so a "%1" inside a name is not taken for a place
    // to fill. A focused button reads as: [push button] "Delete" {sensitive focused}.
    QString line = QStringLiteral("[%1] \"%2\" {%3}").arg(role, name, shown.join(QLatin1Char(' ')));
    if (!description.isEmpty()) line += QStringLiteral(" desc=\"%1\"").arg(description);
    if (!actions.isEmpty()) line += QStringLiteral(" act=[%1]").arg(actions.join(QLatin1Char(',')));
    if (widget) line += QStringLiteral("  (%1 %2)").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
    return line;
}

ScreenReaderTree ScreenReaderTree::read(QWidget* root)
{
    return read(QCoreApplication::applicationPid(), root);
}

ScreenReaderTree ScreenReaderTree::readProcess(qint64 pid)
{
    // No root is passed, since the widgets of another process cannot be pointed at from here;
    // every object's widget stays null.
    return read(pid, nullptr);
}

ScreenReaderTree ScreenReaderTree::read(qint64 pid, QWidget* root)
{
    ScreenReaderTree tree;
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    // The reader calls this process for every object: the event loop answers while it reads.
    QEventLoop loop;
    // Connected before start(), so that neither a quick finish nor a failure to start goes
    // unnoticed.
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kReadMs, &loop, &QEventLoop::quit);
    reader.start(kPython, {QStringLiteral(ORNIVEL_ATSPI_READER), QString::number(pid)});
    // If the start has already failed, its quit() came before the loop ran and has no effect;
    // entering the loop then would wait out the whole time limit.
    if (reader.state() != QProcess::NotRunning) loop.exec();
    if (reader.state() != QProcess::NotRunning) {
        // The loop has ended with the process still there, as when the time limit ran out. The
        // process is killed and waited for, so that it is gone before the QProcess is destroyed.
        reader.kill();
        reader.waitForFinished();
        tree.m_error = QStringLiteral("the reader did not finish");
        return tree;
    }
    if (reader.error() == QProcess::FailedToStart || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        tree.m_error = QStringLiteral("the reader failed: %1 %2").arg(reader.errorString(), QString::fromUtf8(reader.readAllStandardError()));
        return tree;
    }
    // Parsing with exceptions off gives a discarded value for bad JSON, which is not an object and
    // so falls into the check below.
    const nlohmann::json document = nlohmann::json::parse(reader.readAllStandardOutput().toStdString(), nullptr, false);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        tree.m_error = QStringLiteral("the reader printed no tree");
        return tree;
    }
    for (const auto& item : document["objects"]) {
        AccessibleObject object;
        object.path = text(item, "path");
        // An object without a parent key counts as a top one, which is where the climb in
        // isInside() ends.
        object.parent = item.value("parent", -1);
        object.depth = item.value("depth", 0);
        object.role = text(item, "role");
        object.name = text(item, "name");
        object.description = text(item, "description");
        object.states = texts(item, "states");
        object.actions = texts(item, "actions");
        object.relations = texts(item, "relations");
        // Without exactly four numbers' worth of items the rectangle stays null.
        if (const auto box = item.find("extents"); box != item.end() && box->is_array() && box->size() == 4)
            object.extents = QRect((*box)[0].get<int>(), (*box)[1].get<int>(), (*box)[2].get<int>(), (*box)[3].get<int>());
        tree.m_objects << object;
    }
    if (tree.m_objects.isEmpty()) tree.m_error = QStringLiteral("the reader read nothing");
    // If two objects had the same path, the later one would hold the index.
    for (int i = 0; i < tree.m_objects.size(); ++i) tree.m_index.insert(tree.m_objects.at(i).path, i);
    if (!root) return tree;
    QHash<QString, QWidget*> widgets;
    // findChildren() leaves out root itself, so it is put in first.
    QList<QWidget*> all{root};
    all += root->findChildren<QWidget*>();
    for (QWidget* widget : all) widgets.insert(pathOf(widget), widget);
    for (AccessibleObject& object : tree.m_objects) object.widget = widgets.value(object.path);
    return tree;
}

int ScreenReaderTree::indexOf(QWidget* widget) const
{
    // The empty path is refused before the lookup, because an object printed without a path is
    // indexed under the empty string.
    const QString path = pathOf(widget);
    return path.isEmpty() ? -1 : m_index.value(path, -1);
}

const AccessibleObject* ScreenReaderTree::find(QWidget* widget) const
{
    const int index = indexOf(widget);
    // The pointer leads into this tree's own list, so it must not outlive the tree.
    return index >= 0 ? &m_objects.at(index) : nullptr;
}

bool ScreenReaderTree::isInside(int index, int ancestor) const
{
    // Climbs the parent links, starting at index itself. With parents -1, 0, 1 for objects 0, 1,
    // 2, isInside(2, 0) visits 2, 1, 0 and is true. A negative index or ancestor gives false.
    for (int i = index; i >= 0; i = m_objects.at(i).parent)
        if (i == ancestor) return true;
    return false;
}

int ScreenReaderTree::focused() const
{
    for (int i = 0; i < m_objects.size(); ++i)
        if (m_objects.at(i).has(QStringLiteral("focused"))) return i;
    return -1;
}

QString ScreenReaderTree::dump(int index) const
{
    QString out;
    // Indents are counted from the chosen object: if it has depth 3, an object of depth 5 gets (5
    // - 3) * 2 = 4 spaces.
    const int base = index >= 0 ? m_objects.at(index).depth : 0;
    for (int i = 0; i < m_objects.size(); ++i) {
        if (index >= 0 && !isInside(i, index)) continue;
        out += QString((m_objects.at(i).depth - base) * 2, QLatin1Char(' ')) + m_objects.at(i).describe() + QLatin1Char('\n');
    }
    return out;
}

} // namespace ornivel::test
