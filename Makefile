# The two set-up commands: `make run` starts the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# The build runs make again inside; its "Entering directory" lines tell a player nothing.
MAKEFLAGS += --no-print-directory

.PHONY: run test game build deps configure clean

# The packages to install: a player needs only what builds and runs the game; the tests and
# benchmarks need more. A target's own value holds for everything it makes on its way.
DEPS = test
run game: DEPS = game
deps:
	@scripts/install-deps.sh $(DEPS)

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || echo "Configuring the build in $(BUILD)/"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# What playing needs: the game and its pictures, sounds and movie.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target game

# Everything: the game, the tools, the benchmarks and the tests.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game runs in the player's data folder (rank.txt and Log.txt outlive the build tree).
run: game
	@scripts/run-game.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
