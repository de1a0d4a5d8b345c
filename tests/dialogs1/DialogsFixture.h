#pragma once

#include "controls/ControlsTestHelpers.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/StringTable.h"
#include "platform/services/RegisterServices.h"
#include "session/SessionObjects.h"

#include <QList>
#include <QVariant>
#include <memory>

// The string table of the session that also notes which text numbers were asked for.
class NotingStringTable : public StringTable
{
public:
    explicit NotingStringTable(std::shared_ptr<StringTable> texts) : m_texts(std::move(texts)) {}

    QString GetString(qint32 lNumber) const override
    {
        asked.append(lNumber);
        return m_texts->GetString(lNumber);
    }
    void SetLanguage(qint32 nLanguage) override { m_texts->SetLanguage(nLanguage); }

    mutable QList<qint32> asked;

private:
    std::shared_ptr<StringTable> m_texts;
};

// What ReportError published on the error channel.
class ErrorRecorder : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        Q_UNUSED(lEventID);
        records.append(ErrorRecord::FromVariant(vData.toMap()));
        return true;
    }

    QList<ErrorRecord> records;
};

// The real services, the session's string table and an error channel whose reports the test
// can read; every dialog left loaded is unloaded afterwards.
class DialogsFixture : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        RegisterServiceComponents();
        g_nLanguage = 0;
        texts = std::make_shared<NotingStringTable>(New<StringTable>());
        g_objStringTable = texts;
        g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
        m_cookie = g_objErrorChannel->Subscribe(0, &errors);
    }

    void TearDown() override
    {
        FormsFixture::TearDown();
        g_objErrorChannel->Unsubscribe(0, m_cookie);
        g_objErrorChannel.reset();
        g_objStringTable.reset();
        g_nLanguage = 0;
    }

    QString Text(qint32 lNumber) const { return New<StringTable>()->GetString(lNumber); }

    // The loaded form of that name, or nullptr.
    template <typename T> static T *LoadedForm(const QString &name)
    {
        for (Form *form : Forms()) {
            if (form->Name() == name)
                return static_cast<T *>(form);
        }
        return nullptr;
    }

    std::shared_ptr<NotingStringTable> texts;
    ErrorRecorder errors;

private:
    qint32 m_cookie = 0;
};
