#pragma once

// Everything a save-file mapper needs: the object model, the writer, the reader and the
// record-reading helper.
#include "engine/io/nrbf/ArrayObject.h"
#include "engine/io/nrbf/ClassObject.h"
#include "engine/io/nrbf/DotNetNames.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/MemberType.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "engine/io/nrbf/ObjectReader.h"
#include "engine/io/nrbf/Value.h"
