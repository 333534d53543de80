// Registration of the windows' pictures.
#include "pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its initialiser, which lives in the global namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace windows {

void loadPictures()
{
    static const bool loaded = (registerPictures(), true);
    Q_UNUSED(loaded);
}

}  // namespace windows
