// The least a run of ext_main can cost: the same 10000 lines, each flushed,
// written through std::cout by a C++ program that does nothing else.
#include <iostream>

int main() {
    for (int i = 0; i != 10000; ++i)
        std::cout << "Test 74" << std::endl;
}
