// The floor of a start: a program that does nothing, linked with the same libraries as the
// built program (the application library and everything it brings, OpenGL excepted since
// the program opens it only for its first 3D pane). What it takes is the dynamic loader's
// work and the libraries' own start; bench/host/startup.sh sets the program's starts
// against it.
int main() { return 0; }
