// The title on a bare 2D canvas: sprites decoded as images, tinted and nine-sliced once into
// offscreen canvases at the drawn size; every frame draws those.
import { FONT, FONTS, ITEMS, LETTERBOX, PANEL_CORNER, SPRITES, fit, markWholeFrame, spriteSize } from "./title.mjs";

const canvas = document.getElementById("game");
const ctx = canvas.getContext("2d", { alpha: false });

function loadImage(name) {
  const image = new Image();
  image.src = `assets/sprites/${name}.svg`;
  return image.decode().then(() => [name, image]);
}

// One item rasterised at its drawn size in device pixels.
function layer(item, image, scale) {
  const w = Math.max(1, Math.round(item.w * scale)), h = Math.max(1, Math.round(item.h * scale));
  const c = new OffscreenCanvas(w, h);
  const g = c.getContext("2d");
  if (item.slice) {
    const [sw, sh] = spriteSize(item.sprite), k = PANEL_CORNER, d = Math.min(item.slice * scale, w / 2, h / 2);
    const sx = [0, k, sw - k, sw], dx = [0, d, w - d, w], sy = [0, k, sh - k, sh], dy = [0, d, h - d, h];
    for (let i = 0; i < 3; i++)
      for (let j = 0; j < 3; j++)
        g.drawImage(image, sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j], dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
  } else {
    g.drawImage(image, 0, 0, w, h);
  }
  if (item.tint !== "#ffffff") {
    g.globalCompositeOperation = "source-in";
    g.fillStyle = item.tint;
    g.fillRect(0, 0, w, h);
  }
  return c;
}

async function start() {
  const fonts = FONTS.map((f) => new FontFace(FONT, `url(${f.file}) format('woff2')`, { weight: f.weight }).load());
  const [images, faces] = await Promise.all([Promise.all(SPRITES.map(loadImage)), Promise.all(fonts)]);
  for (const face of faces) document.fonts.add(face);
  const sprites = Object.fromEntries(images);
  let layers = null, size = "";
  const frame = () => {
    const w = Math.round(innerWidth * devicePixelRatio), h = Math.round(innerHeight * devicePixelRatio);
    const f = fit(w, h);
    if (`${w}x${h}` !== size) {
      size = `${w}x${h}`;
      canvas.width = w;
      canvas.height = h;
      layers = ITEMS.map((item) => (item.kind === "image" ? layer(item, sprites[item.sprite], f.scale) : null));
    }
    ctx.fillStyle = LETTERBOX;
    ctx.fillRect(0, 0, w, h);
    ctx.textBaseline = "middle";
    ITEMS.forEach((item, i) => {
      const x = f.x + item.x * f.scale, y = f.y + item.y * f.scale;
      if (item.kind === "image") {
        ctx.globalAlpha = item.alpha;
        ctx.drawImage(layers[i], Math.round(x - layers[i].width / 2), Math.round(y - layers[i].height / 2));
        ctx.globalAlpha = 1;
      } else {
        ctx.font = `700 ${item.size * f.scale}px "${FONT}"`;
        ctx.textAlign = item.align;
        ctx.fillStyle = item.color;
        ctx.fillText(item.text, x, y);
      }
    });
    markWholeFrame();
    requestAnimationFrame(frame);
  };
  frame();
}
start();
