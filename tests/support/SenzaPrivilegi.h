#pragma once

#include <functional>

// Runs prova in a child process without the super-user's rights (as nobody when
// the tests run as root), so that permission failures happen as they do for a
// normal user. Returns what prova returned; false when the child failed.
bool SenzaPrivilegi(const std::function<bool()>& prova);
