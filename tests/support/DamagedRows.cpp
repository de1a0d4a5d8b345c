#include "support/DamagedRows.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>

void MakeDatabaseWithDamagedRows(const QString &path)
{
    {
        const OpenResult result = Database::open(path);
        ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
        const Database &database = *result.database;
        SqlQuery(database, QStringLiteral("CREATE TABLE Filler (Filler_Text TEXT NOT NULL)"))
            .exec();
        Transaction transaction(database);
        SqlQuery insert(database, QStringLiteral("INSERT INTO Filler VALUES (:text)"));
        for (int row = 0; row < 2000; ++row)
            insert.bind(QStringLiteral(":text"), QString(500, QLatin1Char('a' + row % 26))).exec();
        transaction.commit();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    ASSERT_TRUE(file.seek(size - size / 4));
    ASSERT_EQ(file.write(QByteArray(size / 8, '\xA5')), size / 8);
}
