#pragma once
// Files the window tests write beforehand and read afterwards.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace vorlent::testing {

inline QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace vorlent::testing
