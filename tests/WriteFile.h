// Test files written as a test needs them: exactly the given bytes, whatever the file
// held before. A write that fails fails the running test.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path + ": " + file.errorString()));
  QCOMPARE(file.write(bytes), bytes.size());
}
