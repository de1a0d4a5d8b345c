#pragma once

#include "platform/controls/VbError.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ControlContainer;

// A control array: controls of one kind and one name told apart by their Index, reached as
// `SScmdChoice[2]`. Indexes need not start at 0 nor follow each other (`cmdButton` 4 to 6).
// Connect wires one handler to the event of every element; the handler receives the element's
// Index first: `void SScmdChoice_Click(qint16 Index)`, `void txtField_KeyPress(qint16 Index,
// qint16 &KeyAscii)`.
template <typename T> class ControlArray
{
public:
    // Elements `first` to `last`, all in `container`.
    ControlArray(ControlContainer *container, const QString &name, qint16 first, qint16 last)
        : m_name(name)
    {
        for (qint16 index = first; index <= last; ++index)
            Add(container, index);
    }
    ControlArray(const ControlArray &) = delete;
    ControlArray &operator=(const ControlArray &) = delete;

    // Another element, possibly in another container; it takes the connections made so far.
    T &Add(ControlContainer *container, qint16 index)
    {
        if (m_elements.count(index) > 0)
            RaiseVbError(VbError::InvalidProcedureCall,
                         m_name + QStringLiteral("(%1) exists").arg(index));
        auto created = std::make_unique<T>(container, m_name, index);
        T &element = *created;
        m_elements.emplace(index, std::move(created));
        for (const auto &connectElement : m_connections)
            connectElement(element);
        return element;
    }

    // Error 340 for an index the array does not hold.
    T &operator[](qint16 index) const
    {
        const auto found = m_elements.find(index);
        if (found == m_elements.end())
            RaiseVbError(VbError::ControlArrayElementMissing,
                         m_name + QStringLiteral("(%1)").arg(index));
        return *found->second;
    }

    bool Exists(qint16 index) const { return m_elements.count(index) > 0; }
    qint16 Count() const { return static_cast<qint16>(m_elements.size()); }
    qint16 LBound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    qint16 UBound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    QString Name() const { return m_name; }

    // Walks the elements in index order: `for (SSCommand &button : SScmdMain)`.
    class iterator
    {
    public:
        using Position = typename std::map<qint16, std::unique_ptr<T>>::const_iterator;
        explicit iterator(Position position) : m_position(position) {}
        T &operator*() const { return *m_position->second; }
        iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        bool operator==(const iterator &other) const { return m_position == other.m_position; }

    private:
        Position m_position;
    };
    iterator begin() const { return iterator(m_elements.begin()); }
    iterator end() const { return iterator(m_elements.end()); }

    template <typename Sender, typename... Args, typename Receiver, typename Handler>
    void Connect(void (Sender::*signal)(Args...), Receiver *receiver,
                 void (Handler::*handler)(qint16, Args...))
    {
        auto connectElement = [signal, receiver, handler](T &element) {
            const qint16 index = element.Index();
            QObject::connect(&element, signal, receiver, [receiver, handler, index](Args... args) {
                (receiver->*handler)(index, std::forward<Args>(args)...);
            });
        };
        for (const auto &entry : m_elements)
            connectElement(*entry.second);
        m_connections.push_back(connectElement);
    }

private:
    QString m_name;
    std::map<qint16, std::unique_ptr<T>> m_elements;
    std::vector<std::function<void(T &)>> m_connections;
};
