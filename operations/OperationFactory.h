// Makes operations from the type codes stored in project files.
#pragma once
#include "engine/BatchOperation.h"

#include <memory>

// The operation of that type code with its defaults, or null for a code that
// names no operation (0, 5, 8, negative, 11 and beyond). Matches
// OperationFactory (engine/ProjectFile.h), so the project loader takes it.
std::unique_ptr<BatchOperation> CreateOperation(int typeCode);
