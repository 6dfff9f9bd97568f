/// \file
/// Codes of the description-object library.
#pragma once

/// The kinds of items, and of the objects that describe them.
enum enumDDObjectKind {
    DD_OBJECT_VARIABLE = 0,
    DD_OBJECT_COMMAND = 1,
    DD_OBJECT_MENU = 2,
    DD_OBJECT_EDIT_DISPLAY = 3,
    DD_OBJECT_METHOD = 4,
    DD_OBJECT_REFRESH = 5,
    DD_OBJECT_UNIT = 6,
    DD_OBJECT_WRITE_AS_ONE = 7,
    DD_OBJECT_ARRAY = 8,
    DD_OBJECT_COLLECTION = 9,
    DD_OBJECT_ITEM_ARRAY = 10,
    DD_OBJECT_CONNECTION = 11,
    DD_OBJECT_BLOCK = 12,
    DD_OBJECT_RECORD = 13,
    DD_OBJECT_VARIABLE_LIST = 15,
    DD_OBJECT_RESPONSE_CODES = 18,
};

/// The data types of a variable.
enum enumDDVariableType {
    DD_TYPE_FLOAT = 0,
    DD_TYPE_INTEGER = 2,
    DD_TYPE_UNSIGNED = 3,
    DD_TYPE_ENUMERATED = 4,
    DD_TYPE_BIT_ENUMERATED = 5,
    DD_TYPE_STRING = 7,
    DD_TYPE_TIME_STAMP = 18,
};

/// Class codes 0..18; bit i of a class mask is code i.
using enumDDVariableClassType = int;
/// The number of class codes.
constexpr int DD_CLASS_CODE_COUNT = 19;

/// Handling permissions.
enum enumDDHandlingType { DD_HANDLING_WRITE = 0, DD_HANDLING_READ = 1 };

/// What a command does: read or write its variables.
enum enumDDCommandOperationType { DD_OPERATION_READ = 2, DD_OPERATION_WRITE = 3 };

/// What a data item of a transaction is: a constant or a reference to a variable.
enum enumDDDataItemType { DD_DATA_ITEM_CONSTANT = 0, DD_DATA_ITEM_REFERENCE = 1 };

/// A qualification code of a menu item, 0..31: bit i of a qualification mask.
using enumDDMenuItemQualificationType = int;
/// The kind code of a block.
using enumDDBlockKind = int;
/// The type code of a block.
using enumDDBlockType = int;
