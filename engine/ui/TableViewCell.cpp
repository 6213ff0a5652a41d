/*
 * Creates autoreleased table cells, which hold INVALID_INDEX until setIdx is called.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create()
{
    return createAutoreleased<TableViewCell>();
}

} // namespace engine
