// The nodes that stand for fields, variables, elements, members and calls. Names are in upper case.
#pragma once

#include <string>

#include "platform/language/node.h"

namespace norvex {

// Without a qualifier: a field of the selected table, else a variable. With one: a field of that alias, else
// a property of the object in that variable. The qualifier M means a variable.
NodePtr MakeName(std::string qualifier, std::string name);

NodePtr MakeThis();
NodePtr MakeWithObject();  // that of the innermost WITH
NodePtr MakeMember(NodePtr object, std::string name);
NodePtr MakeElement(NodePtr array, std::string name, Nodes subscripts);
NodePtr MakeByReference(NodePtr variable);

// "name(...)" and "object.name(...)": an element when an array has that name, else a call.
NodePtr MakeCall(std::string name, Nodes arguments);
NodePtr MakeMethodCall(const NodePtr& object, const std::string& name, Nodes arguments);

}  // namespace norvex
