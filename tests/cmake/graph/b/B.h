// A module that includes a.
#pragma once

int B();
