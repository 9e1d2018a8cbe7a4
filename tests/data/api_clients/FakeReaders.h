#pragma once

#include "data/config/RemoteConfigReaders.h"

#include <memory>
#include <optional>

namespace ornivel::test {

// A reader that answers with a value the test sets.
template <typename Protocol, typename Value>
class FakeReader : public Protocol {
public:
    explicit FakeReader(Value value) : m_value(std::move(value)) {}
    Value execute() const override { return m_value; }

private:
    Value m_value;
};

template <typename Protocol, typename Value>
std::shared_ptr<const Protocol> reader(Value value)
{
    return std::make_shared<FakeReader<Protocol, Value>>(std::move(value));
}

// Installs readers for the life of the object and puts the previous ones back afterwards.
class InstalledReaders {
public:
    explicit InstalledReaders(RemoteConfigReaders readers) : m_previous(RemoteConfigReaders::current())
    {
        RemoteConfigReaders::install(std::move(readers));
    }
    ~InstalledReaders() { RemoteConfigReaders::install(m_previous); }
    InstalledReaders(const InstalledReaders&) = delete;
    InstalledReaders& operator=(const InstalledReaders&) = delete;

private:
    RemoteConfigReaders m_previous;
};

} // namespace ornivel::test
