/*
 * Feeds the settings store files mutated from two valid ones, and checks that each is either read
 * whole or refused. From the valid files it collects every section and key they name, then writes
 * each mutated input and opens a SettingsStore on it. A refused file must give a reason, serve
 * built-in values and stay unwritten after a save. A read file must keep every named value through
 * a save and still read afterwards. Both counts must be above zero, so the mutations reach both
 * paths.
 */
#include "ServicesFixture.h"
#include "platform/files/AppPaths.h"
#include "platform/services/SettingsDefaults.h"
#include "platform/services/SettingsStore.h"
#include "support/InputMutator.h"

#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

struct Setting
{
    QString section;
    QString key;
};

// The settings a file names on its own "key=value" lines, each under the section above it.
QList<Setting> SettingsNamed(const QByteArray &file)
{
    // A whole line in brackets is a section header; the capture leaves the brackets out.
    static const QRegularExpression Section(QStringLiteral("^\\[(.+)\\]$"));
    // Keys start with a letter or underscore and may hold blanks, so SIMULATOR_SPEED = NoWait
    // yields SIMULATOR_SPEED after trimming; lines starting with ; or # match neither pattern.
    static const QRegularExpression Key(QStringLiteral("^([A-Za-z_][A-Za-z0-9_ ]*)="));
    QList<Setting> settings;
    QString section;
    // Lines are split on CR LF, and settings before any header get an empty section.
    for (const QString &line : QString::fromUtf8(file).split(QStringLiteral("\r\n"))) {
        if (const QRegularExpressionMatch match = Section.match(line); match.hasMatch())
            section = match.captured(1);
        else if (const QRegularExpressionMatch key = Key.match(line); key.hasMatch())
            settings.append({section, key.captured(1).trimmed()});
    }
    return settings;
}

class SettingsFileFuzzTest : public ServicesFixture
{
protected:
    QList<QByteArray> validFiles() const
    {
        // The file a first start writes, serialized from the built-in defaults.
        const QByteArray firstStart =
            FirstStartSettings(AppPaths::resourceDir(), AppPaths::dataDir()).serialize();
        // A hand-kept layout with a value before any section, comments, a blank line, a quoted
        // value with inner blanks, blanks around an equals sign and a lower-case section.
        const QByteArray ownLayout = "Current Software Version=1.4\r\n"
                                     "; comments and blank lines stay\r\n"
                                     "\r\n"
                                     "[Paths]\r\n"
                                     "SMESSAGE_FILE=\" /data/with blanks.msg \"\r\n"
                                     "# another comment\r\n"
                                     "[instrument]\r\n"
                                     "SIMULATION_MODE=False\r\n"
                                     "SIMULATOR_SPEED = NoWait\r\n";
        return {firstStart, ownLayout};
    }
};

// Each file is read as the program reads its settings: whole, or refused with a reason and left
// as it is while the built-in values serve; a save after a file was read keeps every other
// setting.
TEST_F(SettingsFileFuzzTest, AFileIsReadWholeOrRefusedAndNeverRewritten)
{
    const FuzzRun run = FuzzRun::FromEnvironment(800);
    const QList<QByteArray> valid = validFiles();
    QList<Setting> named;
    for (const QByteArray &file : valid)
        named.append(SettingsNamed(file));
    const InputMutator inputs(run.seed, valid);
    const QString path = tempPath(QStringLiteral("fuzz/TESSARYN.ini"));
    // The values a refused file must fall back to, compared setting by setting.
    const IniDocument builtIn = FirstStartSettings(AppPaths::resourceDir(), AppPaths::dataDir());
    qint64 read = 0;
    qint64 refused = 0;
    CheckInputs(run, inputs, [&](const QByteArray &input) {
        writeFile(path, input);
        SettingsStore store(path);
        if (store.unreadable()) {
            ++refused;
            EXPECT_FALSE(store.lastError().isEmpty()) << "refused without a reason";
            for (const Setting &setting : named)
                EXPECT_EQ(store.value(setting.section, setting.key),
                          builtIn.value(setting.section, setting.key))
                    << "not the built-in value of " << setting.key.toStdString();
            store.setValue(QStringLiteral("Fuzz"), QStringLiteral("KEY"), QStringLiteral("v"));
            // The file must hold exactly the bytes written before the save.
            EXPECT_EQ(readFile(path), input) << "a refused file was written";
            return;
        }
        ++read;
        EXPECT_TRUE(store.lastError().isEmpty()) << store.lastError().toStdString();
        QStringList before;
        for (const Setting &setting : named)
            before.append(store.value(setting.section, setting.key));
        // The save adds a new section; reopening the path shows the file still parses, holds the
        // new value under lower-case names and keeps every named value it had before.
        store.setValue(QStringLiteral("Fuzz"), QStringLiteral("KEY"), QStringLiteral("v"));
        SettingsStore again(path);
        ASSERT_FALSE(again.unreadable())
            << "a saved file cannot be read: " << again.lastError().toStdString();
        EXPECT_EQ(again.value(QStringLiteral("fuzz"), QStringLiteral("key")), QStringLiteral("v"));
        for (qsizetype i = 0; i < named.size(); ++i)
            EXPECT_EQ(again.value(named[i].section, named[i].key), before[i])
                << "a save changed " << named[i].key.toStdString();
    });
    // Both counts above zero show that the mutations produced both readable and unreadable files.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
    std::printf("%lld files: %lld read, %lld refused\n", static_cast<long long>(run.count),
                static_cast<long long>(read), static_cast<long long>(refused));
}

} // namespace
