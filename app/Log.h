// The program's own logging category, "zauchnik.app": its start, its folders and how it runs.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
