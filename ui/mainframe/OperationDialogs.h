// The operation chooser and editing dialogs the main window's operation
// list opens.
#pragma once
#include "ui/views/OperationDialogs.h"

#include <memory>

std::unique_ptr<IOperationDialogs> CreateOperationDialogs();
