/*
 * Passes each call on to HungPathState and holds no state itself; the destructor releases the hang
 * even if release() was called before.
 */
#include "support/hung/HungPath.h"

#include "support/hung/HungPathState.h"

#include <QFile>

HungPath::HungPath(const QString& folder, std::chrono::milliseconds limit)
{
    QString clean = folder;
    // "/mnt/share//" becomes "/mnt/share", while "/" alone is kept by the size check.
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    HungPathState::hang(QFile::encodeName(clean).constData(), limit);
}

HungPath::~HungPath()
{
    release();
}

void HungPath::release()
{
    HungPathState::release();
}

int HungPath::waiting() const
{
    return HungPathState::waiting();
}

bool HungPath::touchedOnMainThread() const
{
    return HungPathState::touchedOnMainThread();
}

bool HungPath::touched() const
{
    return HungPathState::touched();
}
