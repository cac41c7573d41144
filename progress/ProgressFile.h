// The progress file as the program holds it through a lesson: opened when it is needed, let go after a while unused.
#pragma once
#include "progress/ProgressStore.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace progress {

// A program that waits minutes between words should not hold the database
// and the SQLite library all that time; so the store goes once it has not
// been asked for in idleCloseMs, and comes back (opened anew, SQLite loaded
// again) at the next use. Letting it go also hands the memory it freed back
// to the system.
class ProgressFile : public QObject {
    Q_OBJECT
public:
    // As long as a page process outlives its last word.
    static constexpr int kIdleCloseMs = 45000;
    enum class Durability { Full, Relaxed }; // Relaxed: see ProgressStore::relaxDurability

    explicit ProgressFile(QString path, Durability durability = Durability::Full, int idleCloseMs = kIdleCloseMs,
                          QObject *parent = nullptr);
    ~ProgressFile() override;

    const QString &path() const { return m_path; }
    // The store, opened if it was not; null when it cannot be, problem()
    // saying why (it is tried again at the next call). Each call starts the
    // wait before it is let go afresh.
    ProgressStore *store();
    bool isOpen() const { return m_store != nullptr; }
    // Why the last opening failed; empty after one that worked.
    const QString &problem() const { return m_problem; }

    // Lets the store go now; the next store() opens it again.
    void close();

private:
    QString m_path;
    Durability m_durability;
    QTimer m_idle;
    std::unique_ptr<ProgressStore> m_store;
    QString m_problem;
};

} // namespace progress
