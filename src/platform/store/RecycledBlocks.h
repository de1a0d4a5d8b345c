#pragma once

#include <memory>

// Blocks of rows read whole, handed out to the lists that show them and kept by those for as
// long as they do. The block a list has let go is taken again by the next read, with its room,
// so that reading a list again touches no memory the program has not used before. A block has
// clear(), which empties it and keeps its room.
template <typename Block> class RecycledBlocks
{
public:
    // An empty block to read into: the last one let go, or a new one.
    std::shared_ptr<Block> take()
    {
        std::unique_ptr<Block> block = std::move(*m_spare);
        if (!block)
            block = std::make_unique<Block>();
        block->clear();
        return std::shared_ptr<Block>(block.release(), [spare = m_spare](Block *used) {
            if (*spare)
                delete used;
            else
                spare->reset(used);
        });
    }

private:
    std::shared_ptr<std::unique_ptr<Block>> m_spare = std::make_shared<std::unique_ptr<Block>>();
};
