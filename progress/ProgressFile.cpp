// The progress file as the program holds it through a lesson: opened when it is needed, let go after a while unused.
#include "progress/ProgressFile.h"

#include <malloc.h>

namespace progress {

ProgressFile::ProgressFile(QString path, Durability durability, int idleCloseMs, QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_durability(durability)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleCloseMs);
    connect(&m_idle, &QTimer::timeout, this, &ProgressFile::close);
}

ProgressFile::~ProgressFile() = default;

ProgressStore *ProgressFile::store()
{
    if (!m_store) {
        auto opened = std::make_unique<ProgressStore>(m_path);
        if (!opened->isOpen()) {
            m_problem = opened->problem();
            return nullptr;
        }
        if (m_durability == Durability::Relaxed)
            opened->relaxDurability();
        m_store = std::move(opened);
        m_problem.clear();
    }
    m_idle.start();
    return m_store.get();
}

void ProgressFile::close()
{
    m_idle.stop();
    if (!m_store)
        return;
    m_store.reset();
    // What SQLite held is free now; without this much of it would stay with
    // the program as free space inside its heap.
    malloc_trim(0);
}

} // namespace progress
