// A module that includes b.
#pragma once

int A();
