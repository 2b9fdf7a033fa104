// The title with Phaser 3: one Scene whose preload loads the SVGs (rasterised at the drawn size)
// and the fonts, and whose create places tinted Images, NineSlices and Texts. The game is 1080x1920,
// fitted to the window by Phaser's Scale Manager. Without WebGL (Phaser's canvas renderer has no
// tint and no nine-slice), each image becomes a canvas texture drawn tinted at its size.
import Phaser from "phaser";
import { FONT, FONTS, H, ITEMS, LETTERBOX, PANEL_CORNER, SPRITES, W, markWholeFrame, spriteSize } from "./title.mjs";

class Title extends Phaser.Scene {
  preload() {
    const scale = Math.min(innerWidth / W, innerHeight / H) * devicePixelRatio;
    for (const name of SPRITES) this.load.svg(name, `assets/sprites/${name}.svg`, { scale: Math.max(1, scale) });
    // The loader keys a font by its family: the bold face, the one the title shows, keeps the name.
    for (const font of FONTS)
      this.load.font(font.weight === "700" ? FONT : `${FONT}-${font.weight}`, font.file, "woff2", { weight: font.weight });
  }

  create() {
    const webgl = this.game.renderer.type === Phaser.WEBGL;
    ITEMS.forEach((item, i) => {
      let node;
      if (item.kind === "text") {
        node = this.add.text(item.x, item.y, item.text, { fontFamily: FONT, fontStyle: "bold", fontSize: `${item.size}px`, color: item.color });
        node.setOrigin(item.align === "left" ? 0 : 0.5, 0.5);
      } else if (!webgl) {
        node = this.add.image(item.x, item.y, this.canvasTexture(item, i));
      } else if (item.slice) {
        const k = item.slice / PANEL_CORNER;
        const tex = this.textures.get(item.sprite).getSourceImage();
        const c = tex.width / spriteSize(item.sprite)[0];
        node = this.add.nineslice(item.x, item.y, item.sprite, undefined, (item.w / k) * c, (item.h / k) * c,
          PANEL_CORNER * c, PANEL_CORNER * c, PANEL_CORNER * c, PANEL_CORNER * c);
        node.setScale(k / c);
        node.setTint(Phaser.Display.Color.HexStringToColor(item.tint).color);
      } else {
        node = this.add.image(item.x, item.y, item.sprite).setDisplaySize(item.w, item.h);
        node.setTint(Phaser.Display.Color.HexStringToColor(item.tint).color);
      }
      if (item.kind === "image") node.setAlpha(item.alpha);
    });
    this.game.events.once(Phaser.Core.Events.POST_RENDER, markWholeFrame);
    window.anchorRenderer = webgl ? "webgl" : "canvas";
  }

  // An image tinted and nine-sliced onto a canvas texture of its drawn size (canvas renderer).
  canvasTexture(item, i) {
    const source = this.textures.get(item.sprite).getSourceImage();
    const c = source.width / spriteSize(item.sprite)[0];
    const w = Math.max(1, Math.round(item.w * c)), h = Math.max(1, Math.round(item.h * c));
    const key = `${item.sprite}-${i}`;
    const texture = this.textures.createCanvas(key, w, h);
    const g = texture.getContext();
    if (item.slice) {
      const [sw, sh] = [source.width, source.height], k = PANEL_CORNER * c, d = Math.min(item.slice * c, w / 2, h / 2);
      const sx = [0, k, sw - k, sw], dx = [0, d, w - d, w], sy = [0, k, sh - k, sh], dy = [0, d, h - d, h];
      for (let a = 0; a < 3; a++)
        for (let b = 0; b < 3; b++)
          g.drawImage(source, sx[a], sy[b], sx[a + 1] - sx[a], sy[b + 1] - sy[b], dx[a], dy[b], dx[a + 1] - dx[a], dy[b + 1] - dy[b]);
    } else {
      g.drawImage(source, 0, 0, w, h);
    }
    if (item.tint !== "#ffffff") {
      g.globalCompositeOperation = "source-in";
      g.fillStyle = item.tint;
      g.fillRect(0, 0, w, h);
    }
    texture.refresh();
    this.textures.get(key).setFilter(Phaser.Textures.FilterMode.LINEAR);
    return key;
  }
}

new Phaser.Game({
  type: Phaser.AUTO,
  width: W,
  height: H,
  backgroundColor: LETTERBOX,
  scale: { mode: Phaser.Scale.FIT, autoCenter: Phaser.Scale.CENTER_BOTH },
  banner: false,
  scene: Title,
});
