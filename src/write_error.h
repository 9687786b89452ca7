// How the programs report output they could not write.
#ifndef GUARD_write_error_h
#define GUARD_write_error_h

// Reports on standard error that standard output could not be written, with
// the reason errno holds now, as "program: write error: reason". Returns the
// exit status for that failure, 1.
int report_write_error(const char* program);

#endif
