// What the objects of one running instance share. They hold it through a
// shared_ptr rather than through each other, so that a client may keep a
// collection after releasing the application object, and no reference cycle
// keeps the process alive.
#pragma once

#include "OpenBooks.h"
#include "ServerIdentity.h"

namespace sheetserver {

struct InstanceState {
    ServerIdentity identity;
    bool visible = false;  // an instance started for automation stays hidden
    bool displayAlerts = true;
    OpenBooks books;
};

}  // namespace sheetserver
