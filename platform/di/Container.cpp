#include "platform/di/Container.h"

#include "platform/core/Diagnostics.h"

#include <QThreadStorage>
#include <QString>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ornivel {

namespace {
struct Registration {
    std::function<std::shared_ptr<void>(Container&)> factory;
    Scope scope = Scope::graph;
    std::shared_ptr<void> instance; // Scope::container only
};

// One resolution from outside and everything built inside it. Kept per thread, so a factory's
// own resolve() calls join the resolution that called the factory.
struct Graph {
    const Container* owner = nullptr;
    Graph* outer = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> instances;
    std::vector<std::type_index> building;
};

// The graph being built on this thread, innermost first. In Qt's per-thread storage rather than
// thread_local: the program is a module the launcher loads, and a loaded module's own thread
// locals are what the leak checker's scan of each thread trips over.
struct ActiveGraph {
    Graph* graph = nullptr;
};

Graph*& activeGraph()
{
    static QThreadStorage<ActiveGraph> active;
    return active.localData().graph;
}

std::string demangle(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

Graph* graphOf(const Container* container)
{
    for (Graph* graph = activeGraph(); graph; graph = graph->outer)
        if (graph->owner == container) return graph;
    return nullptr;
}

class GraphScope {
public:
    explicit GraphScope(const Container* owner)
    {
        m_graph.owner = owner;
        m_graph.outer = activeGraph();
        activeGraph() = &m_graph;
    }
    ~GraphScope() { activeGraph() = m_graph.outer; }
    Graph& graph() { return m_graph; }

private:
    Graph m_graph;
};

class BuildingMark {
public:
    BuildingMark(Graph& graph, std::type_index key)
        : m_graph(graph)
    {
        m_graph.building.push_back(key);
    }
    ~BuildingMark() { m_graph.building.pop_back(); }

private:
    Graph& m_graph;
};
} // namespace

struct Container::Impl {
    // Recursive: a factory resolves its dependencies on the same thread while the lock is held.
    // One lock for the whole resolution keeps a one-per-container instance single under races.
    std::recursive_mutex mutex;
    std::unordered_map<std::type_index, std::shared_ptr<Registration>> registrations;
    std::size_t registrationCount = 0;
};

Container::Container()
    : d(std::make_unique<Impl>())
{
}

Container::~Container() = default;

void Container::addRegistration(std::type_index key, ErasedFactory factory, Scope scope)
{
    auto registration = std::make_shared<Registration>();
    registration->factory = std::move(factory);
    registration->scope = scope;
    std::shared_ptr<Registration> replaced;
    std::lock_guard lock(d->mutex);
    auto& slot = d->registrations[key];
    replaced = std::exchange(slot, std::move(registration));
    ++d->registrationCount;
}

std::shared_ptr<void> Container::resolveErased(std::type_index key)
{
    std::lock_guard lock(d->mutex);
    const auto found = d->registrations.find(key);
    if (found == d->registrations.end()) return nullptr;
    // Held by value: a factory that registers again must not pull its registration away mid-build.
    const std::shared_ptr<Registration> registration = found->second;
    if (registration->scope == Scope::container && registration->instance) return registration->instance;

    std::optional<GraphScope> outermost;
    Graph* graph = graphOf(this);
    if (!graph) graph = &outermost.emplace(this).graph();

    if (registration->scope == Scope::graph) {
        const auto shared = graph->instances.find(key);
        if (shared != graph->instances.end()) return shared->second;
    }
    if (std::find(graph->building.begin(), graph->building.end(), key) != graph->building.end()) {
        Diagnostics::log(QStringLiteral("Container::resolve"),
                         QStringLiteral("%1 depends on itself").arg(QString::fromStdString(demangle(key.name()))));
        return nullptr;
    }

    std::shared_ptr<void> instance;
    {
        BuildingMark mark(*graph, key);
        instance = registration->factory(*this);
    }
    if (!instance) return nullptr;
    if (registration->scope == Scope::container)
        registration->instance = instance;
    else if (registration->scope == Scope::graph)
        graph->instances.emplace(key, instance);
    return instance;
}

bool Container::isRegisteredErased(std::type_index key) const
{
    std::lock_guard lock(d->mutex);
    return d->registrations.count(key) != 0;
}

std::size_t Container::registrationCount() const
{
    std::lock_guard lock(d->mutex);
    return d->registrationCount;
}

std::size_t Container::keyCount() const
{
    std::lock_guard lock(d->mutex);
    return d->registrations.size();
}

std::string Container::keyName(const std::type_info& key)
{
    return demangle(key.name());
}

void Container::missing(const std::type_info& key)
{
    Diagnostics::log(QStringLiteral("Container::require"),
                     QStringLiteral("nothing is registered for %1").arg(QString::fromStdString(keyName(key))));
    std::abort();
}

} // namespace ornivel
