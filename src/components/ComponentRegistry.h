#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "components/ComError.h"

// Stands in for creation by class id: `platform` registers a factory per interface at start-up,
// tests register fakes or the real implementation on a temporary database.
class ComponentRegistry
{
public:
    static ComponentRegistry &instance();

    template <typename Interface>
    void registerFactory(std::function<std::shared_ptr<Interface>()> factory)
    {
        m_factories[std::type_index(typeid(Interface))] = [factory] {
            return std::shared_ptr<void>(factory());
        };
    }

    template <typename Interface> void unregisterFactory()
    {
        m_factories.erase(std::type_index(typeid(Interface)));
    }

    template <typename Interface> std::shared_ptr<Interface> create() const
    {
        const auto it = m_factories.find(std::type_index(typeid(Interface)));
        if (it == m_factories.end())
            throw ComError(ComError::ClassNotRegistered, "TESSARYN",
                           QStringLiteral("No component is registered for %1")
                               .arg(QString::fromLatin1(typeid(Interface).name())));
        return std::static_pointer_cast<Interface>(it->second());
    }

    void clear() { m_factories.clear(); }

private:
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> m_factories;
};

// `New<PatWLCollab>()` creates a fresh component through the registry.
template <typename Interface> std::shared_ptr<Interface> New()
{
    return ComponentRegistry::instance().create<Interface>();
}
