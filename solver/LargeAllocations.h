// The allocator set up for the solver's memory bound: a program that solves calls this first.
#pragma once

// Makes large allocations come from the system and go back to it when freed. Left to itself the
// allocator raises its threshold as the solver's large arrays are freed and keeps their pages,
// and the resident memory outgrows the solver's memory limit.
void ReturnLargeArraysToTheSystem();
