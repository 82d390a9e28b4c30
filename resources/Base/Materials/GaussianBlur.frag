#version 330

// One direction of a separable Gaussian blur: kernel[0] is the centre weight,
// params = (samples, 0, texel width, texel height).
uniform sampler2D source;
uniform float kernel[80];
uniform vec4 params;

#ifdef HORIZONTAL
const vec2 direction = vec2(1.0, 0.0);
#else
const vec2 direction = vec2(0.0, 1.0);
#endif

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec2 texelStep = direction * params.zw;
    int samples = int(params.x);
    vec4 sum = kernel[0] * texture(source, texCoord);
    for (int i = 1; i < 80; ++i)
    {
        if (i >= samples)
            break;
        vec2 offset = texelStep * float(i);
        sum += kernel[i] * (texture(source, texCoord + offset) + texture(source, texCoord - offset));
    }
    fragColour = vec4(sum.rgb, 1.0);
}
