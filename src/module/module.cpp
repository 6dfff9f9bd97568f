// The module library: its content is the core archive, linked whole.
