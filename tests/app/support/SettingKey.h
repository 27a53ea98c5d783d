#pragma once
// A stored key's name, read from the settings' one list of keys: a test names a key by its
// accessor, so a key renamed or gone fails to compile instead of testing a key nobody reads.
// (The stores kept from earlier builds are read with their names typed out, on purpose: they
// prove the names did not change.)
#include "settings/Settings.h"

#define KEY(accessor) (::Settings::of(::Settings::Key::accessor).name.c_str())
