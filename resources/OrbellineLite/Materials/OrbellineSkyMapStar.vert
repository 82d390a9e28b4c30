#version 330

uniform mat4 worldViewProj;
uniform float minVisibleMagn;
uniform float magnAmplitude;
uniform float minScale;
uniform float scaleAmplitude;
uniform float twinkleAmbient;
uniform float time1;
uniform float time2;
uniform float alpha;
// Width, height and their inverses, in pixels.
uniform vec4 viewportSize;
// The quad's side in pixels at scale 1.
uniform float starPixels;

// A corner of the star's quad at its fixed size; the quad is laid out on
// the screen from its texture corner instead.
in vec4 vertex;
// The star's centre on the sky sphere.
in vec3 normal;
in vec4 colour;
in vec2 uv0;
// The star's twinkle factors.
in vec2 uv1;
// The star's magnitude in x.
in vec2 uv2;

out vec2 cornerUV;
out vec4 starColour;

void main()
{
    float magnitude = uv2.x;
    // Brightest at 1, the limit at 0; fainter stars collapse to their centre.
    float brightness = magnAmplitude > 0.0 ? clamp((minVisibleMagn - magnitude) / magnAmplitude, 0.0, 1.0) : 0.0;
    float shown = magnitude <= minVisibleMagn ? 1.0 : 0.0;
    float size = (minScale + scaleAmplitude * brightness) * shown;
    // The quad keeps its size on the screen whatever the window's size and
    // the field of view: a star reads as a small disc, not a lone pixel.
    vec4 centre = worldViewProj * vec4(normal, 1.0);
    vec2 offset = (uv0 - vec2(0.5)) * size * starPixels * 2.0 * viewportSize.zw;
    gl_Position = centre + vec4(offset * centre.w, 0.0, 0.0);
    float twinkle = 0.5 + 0.25 * (sin(time1 * uv1.x) + sin(time2 * uv1.y));
    starColour = vec4(colour.rgb, alpha * shown * mix(twinkle, 1.0, twinkleAmbient));
    cornerUV = uv0;
}
