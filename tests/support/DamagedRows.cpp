/*
 * Builds a database with damage at a known place. The size before filling marks where the new
 * pages begin. Then 2000 rows of 500 letters go in, in one transaction.
 */
#include "support/DamagedRows.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>

void MakeDatabaseWithDamagedRows(const QString &path)
{
    qint64 before = 0;
    {
        const OpenResult result = Database::open(path);
        ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
        const Database &database = *result.database;
        before = QFile(path).size();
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
    // Within the pages the rows took, at the end of the file.
    const qint64 rows = file.size() - before;
    ASSERT_TRUE(file.seek(before + rows / 2));
    ASSERT_EQ(file.write(QByteArray(rows / 4, '\xA5')), rows / 4);
}
